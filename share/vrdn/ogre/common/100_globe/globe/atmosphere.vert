#version 120
// The atmosphere's shell: the map position, how squarely the light falls on
// it, and how squarely it faces the camera (0 at its rim).

uniform mat4 worldViewProj;
uniform vec4 lightDirection; // towards the light, in the shell's own space
uniform vec4 cameraPosition; // in the shell's own space

varying vec2 mapPosition;
varying float daylight;
varying float facing;

void main()
{
    gl_Position = worldViewProj * gl_Vertex;
    mapPosition = gl_MultiTexCoord0.xy;
    vec3 normal = normalize(gl_Normal);
    daylight = dot(normal, normalize(lightDirection.xyz));
    facing = dot(normal, normalize(cameraPosition.xyz - gl_Vertex.xyz));
}
